#pragma once

class QApplication;

namespace harusem::appearance {

// Shows the program, its window and its message boxes, as the desktop's settings portal asks,
// from the first turns of the event loop and again at each change while it runs: dark where
// the desktop prefers dark, high contrast where it asks for it, and the desktop's accent colour
// for the focus and the selection; where a desktop gives the toolkit colours of its own, they
// stay (look.h says which). Start-up does not wait for the portal: until it answers, and where
// it does not, the window shows the toolkit's colours. Where the user has chosen the toolkit's
// platform theme (QT_QPA_PLATFORMTHEME), its colours are the user's, and nothing is asked.
// Call once, after the toolkit has started.
void FollowDesktopAppearance(QApplication& app);

}  // namespace harusem::appearance
