#pragma once
#include <string>
#include <string_view>

namespace fiscalia {

// The program's notices, named by what they say. The numbers are those of
// the catalogue (and of the help's list of messages), by which the message
// window finds the text; None is no message.
enum class Message {
    None = 0,
    NothingToPrint = 1,
    NothingToGraph = 2,
    WrongEntry = 3,
    FiftyYearLimit = 4,
    FortyYearLimit = 5,
    TwentyTwoEntries = 6,
    WithdrawalAboveSavings = 7,
    InvalidDate = 10,
    FileNotFound = 13,
    BadNetWorthFileName = 14,
    NoRecords = 15,
    FundNotChosen = 16,
    NoRecordSelected = 17,
    FundNotInFile = 19,
    RecordNotSaved = 20,
    ThirtyRowLimit = 22,
    CannotSort = 23,
    MissingEntry = 24,
    BadFundFileName = 25,
    CannotCalculate = 26,
    NoFileInMemory = 27,
    EmptyFund = 28,
    RecordNotCorrected = 29,
    DateForm = 30,
    RecordNeedsDate = 31,
    ThousandRecords = 35,
    ThirtyFunds = 36,
    BadMortgageFileName = 37,
    BadLoanFileName = 38,
    TypeNotChosen = 51,
    HundredPercentLimit = 52,
};

constexpr int messageNumber(Message message) { return static_cast<int>(message); }

// The program's numbered notices. A number without a text gives "".
// Message 30 ends in today's date, which the caller supplies already
// formatted in the system's short date form.
std::string messageText(int number, std::string_view todayShortDate = {});

// The yes/no questions 1 to 5. Question 3 begins with the name of the file in
// memory, question 4 ends in the record number. Any other number gives "".
std::string questionText(int number, std::string_view currentFileName = {},
                         std::string_view recordNumber = {});

// The reply codes the yes/no window leaves behind.
inline constexpr int YesReply = 6;
inline constexpr int NoReply = 0;

} // namespace fiscalia
