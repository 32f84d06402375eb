#pragma once

namespace fiscalia::HelpTopic {

// The help topics of the Investment Manager's windows.
inline constexpr int InvestmentManager = 19;
inline constexpr int RecordEntry = 20;
inline constexpr int CurrentPrices = 21;
inline constexpr int FundTable = 22;

} // namespace fiscalia::HelpTopic
