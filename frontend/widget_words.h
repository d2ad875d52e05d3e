// The words that the toolkit's widgets show of their own, from our strings in the language of setup.
#pragma once

namespace frontend {

// Gives the toolkit the words in the language of now; the widgets on show take them at once.
void TellWidgetWords();

}  // namespace frontend
