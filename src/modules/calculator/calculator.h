#pragma once

namespace calculator {

// The pop-up calculator, drawn over the caller's screen.
void Calculator();

}  // namespace calculator
