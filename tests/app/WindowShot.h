#pragma once
// Test helper: the window's pixels now, saved to `path` and read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/PngReader.h"
#include "engine/window/Window.h"

namespace test {

/// The window's screenshot as written to `path`; none (with a failure reported) when it could not
/// be saved or read.
inline std::optional<PngImage> WindowShot(const std::filesystem::path& path) {
  if (!Engine::Window::SaveScreenshot(path)) {
    ADD_FAILURE() << "the screenshot could not be saved to " << path;
    return std::nullopt;
  }
  std::string why;
  auto png = ReadPng(path.string(), why);
  EXPECT_TRUE(png) << why;
  return png;
}

}  // namespace test
