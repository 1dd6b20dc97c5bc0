#pragma once
// UI texts written in the sources: UTF-8 literals (Korean captions, messages) as QString.
#include <QString>

namespace common {

inline QString UiText(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace common
