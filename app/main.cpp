#include "engine/core/Application.h"
int main() {
  Engine::Application::Init();
  Engine::Application::RunFrames(10);
  return 0;
}
