#pragma once

class QApplication;

namespace harusem::appearance {

// Shows the program, its window and its message boxes, as the desktop's settings portal asks,
// from the moment its window is first shown and again at each change while it runs: dark
// where the desktop prefers dark, high contrast where it asks for it, and the desktop's accent
// colour for the focus and the selection; where a desktop gives the toolkit colours of its own,
// they stay (look.h says which). The start-up waits a few hundredths of a second at most for
// the portal's first answer, so that the window is first shown in the colours asked for; a
// portal that answers later restyles it then, and until it answers, and where it does not,
// the window shows the toolkit's colours. Where the user has chosen the toolkit's platform
// theme (QT_QPA_PLATFORMTHEME), its colours are the user's, and nothing is asked.
// Call once, after the toolkit has started and before the window is shown.
void FollowDesktopAppearance(QApplication& app);

}  // namespace harusem::appearance
