# The R values written into tests/hidden_figures_test.cpp: Rscript this file.
options(digits = 15)
# Mantel-Haenszel over three strata a,b / c,d, corrected; Woolf's interval by hand.
s <- list(c(12, 8, 6, 14), c(9, 11, 4, 16), c(15, 5, 7, 13))
x <- array(unlist(lapply(s, function(v) matrix(v, 2, 2, byrow = TRUE))), c(2, 2, 3))
m <- mantelhaen.test(x, correct = TRUE)
print(c(m$statistic, m$p.value, m$estimate, m$conf.int))
w <- sapply(s, function(v) 1 / sum(1 / v))
l <- sapply(s, function(v) log(v[1] * v[4] / (v[2] * v[3])))
print(exp(sum(w * l) / sum(w) + c(-1, 1) * qnorm(0.975) / sqrt(sum(w))))
# McNemar, b = 10, c = 2.
t <- mcnemar.test(matrix(c(20, 2, 10, 30), 2, 2), correct = TRUE)
print(c(t$statistic, t$p.value))
# Yates: chisq.test's clamped correction, and the unclamped sum.
for (o in list(matrix(c(10, 20, 30, 40), 2, 2, byrow = TRUE), matrix(c(5, 5, 5, 6), 2, 2, byrow = TRUE))) {
  e <- outer(rowSums(o), colSums(o)) / sum(o)
  print(c(suppressWarnings(chisq.test(o)$statistic), sum((abs(o - e) - 0.5)^2 / e)))
}
# cor.test's interval at r = .5, n = 20 (data made with r exactly .5).
n <- 20; u <- 1:n - mean(1:n); u <- u / sqrt(sum(u^2))
e <- (1:n)^2; e <- e - mean(e); e <- e - sum(e * u) * u; e <- e / sqrt(sum(e^2))
print(cor.test(u, 0.5 * u + sqrt(0.75) * e)$conf.int)
# The hidden figures.
print(c(pnorm(6.5, lower.tail = FALSE), 2 * pnorm(6.5, lower.tail = FALSE)))
print(pchisq(100, 1, lower.tail = FALSE))
print(c(pchisq(200, 1, lower.tail = FALSE), pchisq(4 * 49.5^2 / 50, 1, lower.tail = FALSE)))
print(exp(log(1e6) + c(-1, 1) * qnorm(0.00005, lower.tail = FALSE) / sqrt(1 / (2 + 2 / 1000))))
print(pchisq(39^2 / 40, 1, lower.tail = FALSE))
z <- abs(atanh(0.9) - atanh(0.1)) / sqrt(2 / 997); print(2 * pnorm(z, lower.tail = FALSE))
p <- c(1 / 100000, 0.5, 0.9); nn <- c(100000, 100, 100); pb <- 141 / 100200
print(sum(nn * (p - pb)^2) / (pb * (1 - pb)))
