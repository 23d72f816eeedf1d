#pragma once
// A wait that holds its waiters until its owner releases it (every server request hands one
// out), and the shared short waits.

#include "engine/core/Routine.h"

class Wait : public Engine::CustomYieldInstruction {
 public:
  bool KeepWaiting() override { return waitFlag; }

  /// The owner sets it false to release every waiter; nothing sets it back.
  bool waitFlag = true;

  // Shared waits of 0.1 to 0.5 s of scaled game time.
  static inline const Engine::WaitForSeconds Sec01{0.1f};
  static inline const Engine::WaitForSeconds Sec02{0.2f};
  static inline const Engine::WaitForSeconds Sec03{0.3f};
  static inline const Engine::WaitForSeconds Sec04{0.4f};
  static inline const Engine::WaitForSeconds Sec05{0.5f};
};
