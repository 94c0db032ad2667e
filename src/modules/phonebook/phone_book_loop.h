#pragma once

namespace phonebook {

// The phone book on "HBPHONE.dat" until ESC; starts at the first card every time.
void PhoneBookLoop();

}  // namespace phonebook
