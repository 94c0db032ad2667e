#pragma once

namespace phonebook {

void PhoneBookLoop();

}  // namespace phonebook
