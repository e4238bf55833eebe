// The support files R1 and R2 of a job and the empty load key tables B1 and
// S1: one codec for every writer (the new-building generator, the insertions,
// the support dialog) and every reader.
//
// R1 (text): the support count, the restrained components (count x
// components), then the supported nodes, one printed number a line (" 4 ").
// R2 (records of 4 bytes): one MBF single per support and component, support
// j component c in record (j - 1) x components + c, written from record 1 and
// never truncated, so that records behind the last written keep what they
// held.
// An empty key table: four lines " 0 " (first free key, count, and the two
// trailing values of B1; S1 has the same four lines when empty).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace model {

void EscribirR1(const std::string& ruta, std::span<const int16_t> nudos, int32_t componentesRestringidos);
// Writes valores into records 1..valores.size() of R2.
void EscribirR2(const std::string& ruta, std::span<const float> valores);

struct ContenidoR1 {
    int16_t numApoyos = 0;
    int32_t componentesRestringidos = 0;
    std::vector<int16_t> nudos;    // numApoyos entries
};
ContenidoR1 LeerR1(const std::string& ruta);
// Records 1..cuantos of R2.
std::vector<float> LeerR2(const std::string& ruta, int cuantos);

// The support list of R1 with the condition values of R2: componentes values
// a support, lowest component first (0 fixed, 1 free, any other value a
// spring of that stiffness).
struct CondicionesApoyos {
    std::vector<int16_t> nudos;
    std::vector<float> valores;   // nudos.size() x componentes
};
CondicionesApoyos LeerApoyos(const std::string& rutaR1, const std::string& rutaR2, int componentes);
// R1 with n, n x componentes and the nodes; R2 records 1 to n x componentes.
void EscribirApoyos(const std::string& rutaR1, const std::string& rutaR2, std::span<const int16_t> nudos,
                    std::span<const float> valores, int componentes);

// R1 and R2 of the current job for its support list NudosApoyo(1..NumNudosApoyo),
// every component of every support fixed (value 0).
void EscribirApoyosEmpotrados();

void EscribirTablaClavesVacia(const std::string& ruta);

}  // namespace model
