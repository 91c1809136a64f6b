// DecimalColumn: the values of one column of the cases kept, each with its
// decimal text, so that the whole numbers the exact tests count are formed
// from the texts exactly at any power of 10.
#include "kervantis/batch.h"

namespace kervantis {

void DecimalColumn::add(const DecimalNumber& number) {
  starts_.push_back(texts_.size());
  texts_.append(number.mantissa);
  exponents_.push_back(number.exponent);
  negative_.push_back(number.negative);
  values_.push_back(number.value);
}

DecimalNumber DecimalColumn::at(std::size_t i) const {
  DecimalNumber number;
  const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : texts_.size();
  number.mantissa = std::string_view(texts_).substr(starts_[i], end - starts_[i]);
  number.exponent = exponents_[i];
  number.negative = negative_[i];
  number.value = values_[i];
  return number;
}

}  // namespace kervantis
