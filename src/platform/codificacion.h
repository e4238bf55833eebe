// Texts are UTF-8 in memory and Windows-1252 on disk.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Windows-1252 bytes -> UTF-8. Bytes with no character (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control of the same code.
std::string DesdeWindows1252(std::string_view bytes);

// UTF-8 -> Windows-1252 bytes. A character the code page lacks becomes "?".
std::string AWindows1252(std::string_view utf8);

// AWindows1252 appended to a buffer that grows (a file's output), without a
// string of its own per call.
void AnadirWindows1252(std::string& destino, std::string_view utf8);

}  // namespace platform
