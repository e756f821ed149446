#pragma once

#include <string>

namespace fw {

// Breaks a text into lines of about `units` each (a wide character of Chinese, Japanese or Korean
// counts two), at spaces where there are any, so a description fills its box in any language.
std::string WrapText(const std::string& text, int units);

}  // namespace fw
