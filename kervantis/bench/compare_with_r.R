# R's side of the comparison with KERVANTIS in one command (compare_with_r.sh).
#   Rscript compare_with_r.R FOLDER
# writes the data sets as CSV files into FOLDER, with their command lines in
# FOLDER/cases.tsv and the R computations on each in FOLDER/computations.tsv;
#   Rscript compare_with_r.R FOLDER REPETITIONS CASE TEST WAY
# times one computation of coin or exactRankTests in this R process, on the
# same values already scaled to whole numbers, and prints the shortest wall
# time of REPETITIONS runs in milliseconds (the script runs each in its own
# process under a time limit, since some take very long).
suppressPackageStartupMessages({
  library(coin)
  library(exactRankTests)
})
args <- commandArgs(trailingOnly = TRUE)
folder <- args[1]
repetitions <- if (length(args) > 1) as.integer(args[2]) else 1
only <- if (length(args) > 2) args[3:5] else NULL

# The shortest wall time of a few runs of an expression, in milliseconds.
fastest <- function(run, times = repetitions) {
  best <- Inf
  for (i in seq_len(times)) {
    t0 <- proc.time()[["elapsed"]]
    run()
    best <- min(best, proc.time()[["elapsed"]] - t0)
  }
  1000 * best
}

set.seed(20261225)
cases <- list()
paired_case <- function(name, d, k) {
  file <- file.path(folder, paste0(gsub("[^A-Za-z0-9]+", "_", name), ".csv"))
  if (is.null(only)) {
    write.csv(data.frame(d = sprintf(paste0("%.", k, "f"), d)), file, row.names = FALSE,
              quote = FALSE)
  }
  list(name = name, kind = "paired", file = file, k = k, whole = round(d * 10^k))
}
two_sample_case <- function(name, x, y, k) {
  file <- file.path(folder, paste0(gsub("[^A-Za-z0-9]+", "_", name), ".csv"))
  values <- c(x, y)
  if (is.null(only)) {
    write.csv(data.frame(y = sprintf(paste0("%.", k, "f"), values),
                         g = rep(c("a", "b"), c(length(x), length(y)))),
              file, row.names = FALSE, quote = FALSE)
  }
  list(name = name, kind = "two", file = file, k = k, whole_x = round(x * 10^k),
       whole_y = round(y * 10^k))
}
d100 <- rnorm(100, 0.3, 1.5)
cases[[1]] <- paired_case("paired n=100 K=3", round(d100, 3), 3)
cases[[2]] <- paired_case("paired n=100 K=4", round(d100, 4), 4)
cases[[3]] <- paired_case("paired n=400 ties K=2", round(rnorm(400, 0.1, 0.6), 2), 2)
cases[[4]] <- paired_case("paired n=1000 ties K=2", round(rnorm(1000, 0.05, 0.5), 2), 2)
x50 <- rnorm(50, 10, 1); y50 <- rnorm(50, 10.4, 1)
cases[[5]] <- two_sample_case("50 vs 50 K=1", round(x50, 1), round(y50, 1), 1)
cases[[6]] <- two_sample_case("50 vs 50 K=2", round(x50, 2), round(y50, 2), 2)
x100 <- rnorm(100, 10, 1); y100 <- rnorm(100, 10.3, 1)
cases[[7]] <- two_sample_case("100 vs 100 K=1", round(x100, 1), round(y100, 1), 1)
cases[[8]] <- two_sample_case("100 vs 100 K=2", round(x100, 2), round(y100, 2), 2)

cases_out <- c()
computations <- c()
for (index in seq_along(cases)) {
  c <- cases[[index]]
  if (c$kind == "paired") {
    arguments <- c("--paired", "d", "--power", c$k, "--format", "json", c$file)
    w <- c$whole
    z <- rep(0, length(w))
    y <- c(w, z)
    g <- factor(rep(1:2, each = length(w)))
    b <- factor(rep(seq_along(w), 2))
    r <- list(
      rank = list(
        "coin wilcoxsign_test" = function() pvalue(wilcoxsign_test(w ~ z, distribution = exact())),
        "exactRankTests wilcox.exact" = function() wilcox.exact(w, exact = TRUE)$p.value),
      pitman = list(
        "coin symmetry_test" = function()
          pvalue(symmetry_test(y ~ g | b, distribution = exact(), teststat = "scalar")),
        "exactRankTests perm.test" = function() perm.test(w, exact = TRUE)$p.value),
      # The signed-rank interval: R's exact one refuses ties and zeros and
      # falls back to the normal approximation; coin gives none.
      interval = list(
        "stats wilcox.test conf.int" = function()
          suppressWarnings(wilcox.test(w, conf.int = TRUE)$conf.int)))
  } else {
    arguments <- c("--two-sample", "y", "--group", "g", "--power", c$k, "--format", "json",
                   c$file)
    values <- c(c$whole_x, c$whole_y)
    groups <- factor(rep(c("a", "b"), c(length(c$whole_x), length(c$whole_y))))
    r <- list(
      rank = list(
        "coin wilcox_test" = function() pvalue(wilcox_test(values ~ groups, distribution = exact())),
        "exactRankTests wilcox.exact" = function()
          wilcox.exact(c$whole_x, c$whole_y, exact = TRUE)$p.value),
      pitman = list(
        "coin oneway_test" = function() pvalue(oneway_test(values ~ groups, distribution = exact())),
        "exactRankTests perm.test" = function()
          perm.test(c$whole_x, c$whole_y, exact = TRUE)$p.value),
      # The Wilcoxon-Mann-Whitney interval: coin's exact one (with the
      # unshifted data's mid-ranks), and R's, approximate with ties.
      interval = list(
        "coin wilcox_test conf.int" = function()
          confint(wilcox_test(values ~ groups, distribution = exact(), conf.int = TRUE)),
        "stats wilcox.test conf.int" = function()
          suppressWarnings(wilcox.test(c$whole_x, c$whole_y, conf.int = TRUE)$conf.int)))
  }
  cases_out <- c(cases_out, paste(c(c$name, arguments), collapse = "\t"))
  for (test in names(r)) {
    for (way in names(r[[test]])) {
      computations <- c(computations, paste(index, c$name, test, way, sep = "\t"))
      if (!is.null(only) && only[1] == index && only[2] == test && only[3] == way) {
        f <- r[[test]][[way]]
        f()  # once before the timing: the first call loads the code
        cat(sprintf("%.1f\n", fastest(f)))
        quit(status = 0)
      }
    }
  }
}
if (is.null(only)) {
  writeLines(cases_out, file.path(folder, "cases.tsv"))
  writeLines(computations, file.path(folder, "computations.tsv"))
}
