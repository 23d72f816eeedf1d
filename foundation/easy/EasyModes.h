#pragma once
// How a runner of the Easy toolkit treats errors, logging and being switched off and on.

namespace Easy {

/// What an error in the routine does.
enum class HandleMode { Interrupt, Restart, RestartOnce };
/// Whether errors are logged.
enum class LogMode { None, Console };
/// What switching a disabled runner on again does.
enum class ResumeMode { Stop, Resume, Restart };

}  // namespace Easy
