#include "shell/ganchos.h"

namespace shell {

GanchosVistas& ganchosVistas() {
    static GanchosVistas g;
    return g;
}

}  // namespace shell
