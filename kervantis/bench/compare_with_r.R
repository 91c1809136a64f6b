# The one-command run of KERVANTIS against R's exact permutation tests on the
# same whole numbers: for each data set, the built program as a whole process
# (all its tests, the t-test and the output) and, in one R process, each exact
# computation of coin and exactRankTests on the values already scaled to
# whole numbers. Usage: Rscript compare_with_r.R PROGRAM [REPETITIONS]
# (run by compare_with_r.sh, which builds the program first).
suppressPackageStartupMessages({
  library(coin)
  library(exactRankTests)
})
args <- commandArgs(trailingOnly = TRUE)
program <- args[1]
repetitions <- if (length(args) > 1) as.integer(args[2]) else 5
folder <- tempfile("kervantis-vs-r")
dir.create(folder)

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

# The program as a whole process: the shortest wall time of its runs (each
# started from R, so that the start of a process counts), and its peak
# resident memory from /usr/bin/time.
program_run <- function(arguments) {
  ms <- fastest(function() system2(program, arguments, stdout = FALSE))
  memory <- system2("/usr/bin/time", c("-f", "%M", program, arguments), stdout = FALSE,
                    stderr = TRUE)
  list(ms = ms, kib = as.numeric(tail(memory, 1)))
}

set.seed(20261225)
cases <- list()
paired_case <- function(name, d, k) {
  file <- file.path(folder, paste0(name, ".csv"))
  write.csv(data.frame(d = sprintf(paste0("%.", k, "f"), d)), file, row.names = FALSE,
            quote = FALSE)
  list(name = name, kind = "paired", file = file, k = k, whole = round(d * 10^k))
}
two_sample_case <- function(name, x, y, k) {
  file <- file.path(folder, paste0(name, ".csv"))
  values <- c(x, y)
  write.csv(data.frame(y = sprintf(paste0("%.", k, "f"), values),
                       g = rep(c("a", "b"), c(length(x), length(y)))),
            file, row.names = FALSE, quote = FALSE)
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

rows <- list()
for (c in cases) {
  if (c$kind == "paired") {
    arguments <- c("--paired", "d", "--power", c$k, "--format", "json", shQuote(c$file))
    w <- c$whole
    r <- list(
      "coin wilcoxsign_test" = function()
        pvalue(wilcoxsign_test(w ~ 0 * w, distribution = exact())),
      "exactRankTests wilcox.exact" = function()
        wilcox.exact(w, exact = TRUE)$p.value,
      "coin symmetry (Pitman)" = function()
        pvalue(symmetry_test(w ~ factor(rep(1, length(w))), distribution = exact(),
                             teststat = "scalar")),
      "exactRankTests perm.test" = function() perm.test(w, exact = TRUE)$p.value)
  } else {
    arguments <- c("--two-sample", "y", "--group", "g", "--power", c$k, "--format", "json",
                   shQuote(c$file))
    values <- c(c$whole_x, c$whole_y)
    groups <- factor(rep(c("a", "b"), c(length(c$whole_x), length(c$whole_y))))
    r <- list(
      "coin wilcox_test" = function()
        pvalue(wilcox_test(values ~ groups, distribution = exact())),
      "exactRankTests wilcox.exact" = function()
        wilcox.exact(c$whole_x, c$whole_y, exact = TRUE)$p.value,
      "coin oneway_test (Pitman)" = function()
        pvalue(oneway_test(values ~ groups, distribution = exact())),
      "exactRankTests perm.test" = function()
        perm.test(c$whole_x, c$whole_y, exact = TRUE)$p.value)
  }
  k <- program_run(arguments)
  r_ms <- sapply(r, function(f) {
    value <- tryCatch({ f(); TRUE }, error = function(e) FALSE)
    if (value) fastest(f, max(1, repetitions %/% 2)) else NA
  })
  best <- min(r_ms, na.rm = TRUE)
  rows[[length(rows) + 1]] <- data.frame(
    data = c$name, kervantis_ms = round(k$ms, 1), kervantis_peak_mib = round(k$kib / 1024, 1),
    fastest_r_ms = round(best, 1), fastest_r = names(r_ms)[which.min(r_ms)],
    ratio = round(best / k$ms, 1),
    r_each_ms = paste(sprintf("%s %.1f", names(r_ms), r_ms), collapse = "; "))
}
table <- do.call(rbind, rows)
cat("| data | KERVANTIS whole run (ms) | peak memory (MiB) | fastest R (ms) | fastest R | R / KERVANTIS |\n")
cat("|---|---|---|---|---|---|\n")
for (i in seq_len(nrow(table))) {
  with(table[i, ], cat(sprintf("| %s | %.1f | %.1f | %.1f | %s | %.0f |\n", data, kervantis_ms,
                               kervantis_peak_mib, fastest_r_ms, fastest_r, ratio)))
}
cat("\nEvery R computation (ms):\n")
for (i in seq_len(nrow(table))) cat(sprintf("  %s: %s\n", table$data[i], table$r_each_ms[i]))
unlink(folder, recursive = TRUE)
