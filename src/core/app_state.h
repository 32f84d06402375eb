#pragma once
#include "core/currency.h"
#include "core/number_format.h"
#include "core/tool_states.h"
#include "core/year_table.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fiscalia {

// The program-wide variables and tables. One instance is owned by the frame
// window and handed by reference to every window it creates. What belongs to
// one tool lives in that tool's own state, kept here without this header
// knowing its type.
struct AppState {
    // Frame and Menu.
    int FrameSize = 6810;           // 8670 when the frame is taller than 8500 twips
    std::string TodayText;          // today's date in the system's short date form
    int ResultsReady = 0;           // result rows of the open calculator; 0 = nothing calculated

    // Personal settings.
    std::string CurrencySymbol = "$";
    std::string UserName;
    int PrintFontChoice = 0;
    int PageLines = 53;

    // Messages and questions.
    int MsgNumber = 0;
    int YesNoCode = 0;
    std::string SelectedRecordText; // the grid row picked, as question 4 names it

    // Green input boxes.
    int EditFlag = 0;               // 1 once the box with the focus has been typed into
    std::vector<Currency> InputValues; // the open tool's input slots, from 1

    // Results shared with the graph window and the printouts.
    YearTableRows YearTable;
    std::string GraphTitle;
    std::vector<std::array<Currency, 6>> GraphData;
    std::vector<std::array<std::string, 2>> GraphLabels;
    std::array<std::string, 4> ReportLines;

    // Printing.
    std::string PrintHeader;        // "1" when the user cancelled the header dialog

    // Files.
    std::string CurrentFileName;    // the net worth or investment file in use, without its folder
    std::string CurrentFilePath;    // the same file's full path, offered by the file dialog
    std::string LastMortgageFile;   // full paths: the file of each kind opened or saved last
    std::string LastLoanFile;
    std::string LastExportFile;     // the last table exported as comma-separated values
    std::string LastImportFile;     // the last comma-separated file of transactions imported from

    // Separators of the user's regional settings, for every number shown.
    NumberSymbols Symbols;

    // Each tool's own state, created the first time the tool asks for it
    // and kept while the program runs: tool<MortgageState>() and so on.
    template <typename ToolState> ToolState& tool() { return tools_.get<ToolState>(); }
    template <typename ToolState> const ToolState& tool() const { return tools_.get<ToolState>(); }

private:
    ToolStates tools_;
};

} // namespace fiscalia
