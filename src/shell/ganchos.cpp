#include "shell/ganchos.h"

namespace shell {

GanchosShell& ganchos() {
    static GanchosShell g;
    return g;
}

}  // namespace shell
