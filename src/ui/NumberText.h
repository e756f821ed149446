#pragma once

#include <cstdint>
#include <string>

#include "localization/NumberFormat.h"
#include "platform/Node.h"

namespace fw {

// A number for a label of `on`'s scene, written as the interface language writes it ("12,345";
// "12.345" in German).
inline std::string NumberText(const Node& on, std::int64_t value) {
    return NumberFormat::Grouped(value, on.scene().language);
}

// The same, in the language's short form ("1.2M", "120万") when it would take more than `chars`
// characters: for boxes that cannot grow with the number.
inline std::string ShortNumberText(const Node& on, std::int64_t value, int chars) {
    return NumberFormat::Short(value, on.scene().language, chars);
}

}  // namespace fw
