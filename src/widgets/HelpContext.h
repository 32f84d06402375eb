#pragma once

class QWidget;

namespace fiscalia {

// The two help files kept in the program's folder.
inline constexpr char ApplicationHelpFile[] = "fscuse35.hlp";
inline constexpr char GetRichHelpFile[] = "fscdat35.grs";

// Topics of the application's help file for the windows every tool shares.
// Each tool adds its own topics to this namespace in its folder.
namespace HelpTopic {
inline constexpr int Menu = 2;
inline constexpr int Graph = 23;
inline constexpr int Settings = 24;
inline constexpr int Printing = 25;
inline constexpr int Files = 26;
inline constexpr int InputBoxes = 29;
inline constexpr int Messages = 30;
} // namespace HelpTopic

// The name of the widget property that carries a window's help topic; F1
// opens the application's help at the topic of the window that has the focus.
inline constexpr char HelpContextProperty[] = "helpContext";
void setHelpContext(QWidget* window, int context);
int helpContextOf(const QWidget* widget);

} // namespace fiscalia
