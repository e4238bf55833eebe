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

// AWindows1252 written at destino, for buffers of the caller's own (a file's
// output). The conversion never makes more bytes than it reads, so room for
// utf8.size() bytes is enough. Returns the end of what it wrote.
char* AWindows1252En(char* destino, std::string_view utf8);

}  // namespace platform
