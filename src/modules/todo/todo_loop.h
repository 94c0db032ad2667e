#pragma once

namespace todo {

void TodoLoop();

}  // namespace todo
