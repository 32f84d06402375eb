#pragma once

namespace fiscalia::HelpTopic {

// The help topics of the mortgage and loan windows and of the comparison
// of two mortgages.
inline constexpr int Mortgage = 10;
inline constexpr int Loan = 11;
inline constexpr int AdditionalPayments = 27;
inline constexpr int DaysAndDates = 28;
inline constexpr int CompareMortgages = 31;

} // namespace fiscalia::HelpTopic
