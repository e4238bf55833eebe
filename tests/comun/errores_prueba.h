// The error number a call raises (platform::ErrorBasic), 0 when it raises none.
#pragma once

#include <functional>

#include "platform/error.h"

namespace prueba {

inline int NumeroDeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::ErrorBasic& e) {
        return e.Numero();
    }
    return 0;
}

}  // namespace prueba
