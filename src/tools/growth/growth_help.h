#pragma once

namespace fiscalia::HelpTopic {

// The help topics of the growth windows.
inline constexpr int Savings = 12;
inline constexpr int SavingsComparisons = 13;
inline constexpr int Plan401K = 14;
inline constexpr int CompoundGrowth = 17;

} // namespace fiscalia::HelpTopic
