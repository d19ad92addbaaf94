#pragma once

#include <string>

#include "platform/surface.h"

// The raster as a picture file. Both throw std::runtime_error naming the file when it cannot
// be written.

// An 8-bit RGB PNG.
void WritePng(const Surface& surface, const std::string& path);

// A binary PPM ("P6", maximum value 255).
void WritePpm(const Surface& surface, const std::string& path);
