#pragma once

namespace fiscalia::HelpTopic {

// The help topic of the net worth statement.
inline constexpr int NetWorth = 18;

} // namespace fiscalia::HelpTopic
