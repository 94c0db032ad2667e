#pragma once
// The phone book's entry point.

namespace phonebook {

// The phone book on "HBPHONE.dat" until ESC; starts at the first card every time.
void PhoneBookLoop();

// Puts the module's globals back to their start values.
void ResetPhoneBookState();

}  // namespace phonebook
