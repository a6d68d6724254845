#pragma once
// A command's control name (a cmd:: constant) as Qt text.

#include <QString>
#include <string_view>

#include "commands/CommandNames.h"

namespace kelvane::app {

inline QString qn(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace kelvane::app
