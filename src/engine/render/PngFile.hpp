#pragma once
// Writes a bitmap as a PNG file (screenshots, the render tests' pictures).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Bitmap.hpp"

namespace engine {

// RGBA8 is written with its alpha, R8 as grey; rows top first. False when the bitmap is empty, its pixel
// buffer does not match its size, or the file cannot be written.
bool WritePng(const Bitmap& bitmap, const std::string& path);

// The same PNG in memory; empty when the bitmap is empty or its pixel buffer does not match its size.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);

}  // namespace engine
