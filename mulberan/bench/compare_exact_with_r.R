# R's fisher.test on one table, timed inside R: the shortest elapsed time of
# REPETITIONS runs in milliseconds, and the P-value (or R's error, first
# line). Called by compare_exact_with_r.sh as
#   Rscript compare_exact_with_r.R FILE REPETITIONS
args <- commandArgs(trailingOnly = TRUE)
m <- as.matrix(read.csv(args[1], header = FALSE))
repetitions <- as.integer(args[2])
best <- Inf
answer <- NA
for (k in seq_len(repetitions)) {
  t <- system.time(p <- tryCatch(fisher.test(m, workspace = 2e8)$p.value,
                                 error = function(e) conditionMessage(e)))
  best <- min(best, t[["elapsed"]])
  answer <- p
}
if (is.numeric(answer)) {
  cat(sprintf("%.1f\t%.10g\n", 1000 * best, answer))
} else {
  cat(sprintf("%.1f\terror: %s\n", 1000 * best, gsub("[\t\n].*", "", answer)))
}
