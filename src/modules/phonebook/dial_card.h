#pragma once
// Dialing the phone line of the card on screen through the modem.
namespace phonebook {

// Sends the modem the dial command for the card's phone line (the part before its first space),
// shows the dialing box until a key or click, then lets the port go. Nothing the port or the
// modem answers is looked at; keyChar and buttons are 0 on return.
void DialCard();

}  // namespace phonebook
