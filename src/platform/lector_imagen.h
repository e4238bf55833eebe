// Little-endian fields of a picture file held in memory, for the BMP and
// icon readers: any read past the end is a damaged file (error 481).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/bmp.h"
#include "platform/error.h"

namespace platform::detalle {

[[noreturn]] inline void ImagenNoValida() { Lanzar(kImagenNoValida, "LoadPicture"); }

class LectorImagen {
public:
    explicit LectorImagen(std::span<const uint8_t> b) : b_(b) {}
    size_t Tamano() const { return b_.size(); }
    std::span<const uint8_t> Bytes() const { return b_; }
    uint8_t U8(size_t pos) const {
        if (pos >= b_.size()) ImagenNoValida();
        return b_[pos];
    }
    uint16_t U16(size_t pos) const { return static_cast<uint16_t>(U8(pos) | (U8(pos + 1) << 8)); }
    uint32_t U32(size_t pos) const {
        return static_cast<uint32_t>(U16(pos)) | (static_cast<uint32_t>(U16(pos + 2)) << 16);
    }
    int32_t I32(size_t pos) const { return static_cast<int32_t>(U32(pos)); }

private:
    std::span<const uint8_t> b_;
};

}  // namespace platform::detalle
