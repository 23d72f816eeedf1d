// Test entry point: every test program runs headless with a fixed frame step and a fixed seed.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  Engine::Debug::SetEcho(false);
  Engine::Application::Init({});
  return RUN_ALL_TESTS();
}
