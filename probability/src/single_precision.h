// Single-precision steps that another function's published algorithm builds
// on exactly as they were written, whatever the public function does at the
// same arguments. Internal to the probability library.
#pragma once

namespace probability::single {

// AS 70 in single precision at every p (the public normal_quantile takes
// AS 241 near the centre): the start of the chi-square quantile's refinement.
float normal_quantile_as70(float p);

}  // namespace probability::single
