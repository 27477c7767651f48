// pointer_selection.h: labels whose text the mouse can select, with the selection set up when the pointer first comes over one.
#pragma once

class QLabel;

namespace zephyn::gui {

// Makes the label's text selectable by the mouse. A selectable QLabel lays out and draws its
// text through a text document of its own, which costs several times a plain label's work on
// every show and every change of text (the list window changes seven of them on each move of the
// current entry). Only the mouse can select, so the label stays plain until the pointer enters it
// (or a button is pressed on it): from then on it is selectable, with the I-beam cursor, exactly
// as if it had been from the start.
void selectableByPointer(QLabel* label);

}  // namespace zephyn::gui
