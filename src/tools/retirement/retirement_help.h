#pragma once

namespace fiscalia::HelpTopic {

// The help topics of the retirement windows.
inline constexpr int Retirement = 15;
inline constexpr int CapitalRequired = 16;
inline constexpr int RetirementOdds = 32;

} // namespace fiscalia::HelpTopic
