# R's fisher.test on the tables of exact_independence_test.cpp's comparison
# with R (R 4.2, Debian's r-base-core), printed to 15 significant digits.
tables <- list(
  matrix(c(5,3,3,5, 12,3,5,3, 7,6,3,5), 3, byrow = TRUE),
  matrix(c(6,1,3,11, 4,3,6,6, 5,5,4,9, 5,2,0,10), 4, byrow = TRUE),
  matrix(c(2,0,4,4,2, 1,1,0,3,3, 0,1,2,5,1, 3,2,2,2,2, 2,1,2,2,3), 5, byrow = TRUE),
  matrix(c(3,1,0, 1,2,2, 0,2,4), 3, byrow = TRUE),
  matrix(c(12,5,7, 3,14,9, 8,6,20), 3, byrow = TRUE),
  matrix(c(10,20, 30,40), 2, byrow = TRUE),
  matrix(c(0,5,2, 7,1,0), 2, byrow = TRUE))
for (m in tables) cat(sprintf("%.15g\n", fisher.test(m, workspace = 2e8)$p.value))
