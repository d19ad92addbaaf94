#pragma once

#include <string>

#include "platform/surface.h"

// The raster as a picture file. Each is written under a temporary name beside path and renamed
// into place, so an old picture stays whole until the new one is complete. Both throw Failure
// naming the file when it cannot be written.

// An 8-bit RGB PNG.
void WritePng(const Surface& surface, const std::string& path);

// A binary PPM ("P6", maximum value 255).
void WritePpm(const Surface& surface, const std::string& path);
