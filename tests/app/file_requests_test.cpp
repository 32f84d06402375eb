/*
 * Tests the table that maps each data file kind and use to a request code, a save flag, a dialog
 * filter and a default-name rule. It also tests the helpers that add a missing extension and take
 * a path's file name, and the import request that accepts every statement format.
 */
#include "core/file_requests.h"

#include <gtest/gtest.h>

using namespace fiscalia;

TEST(FileRequests, EachCodeHasItsDialogFilterAndDefaultName)
{
    struct Expected {
        DataFile file;
        FileUse use;
        int code;
        bool save;
        const char* filter;
        FileRequest::DefaultName name;
    };
    // Codes run from 1 to 8, odd for opening and even for saving. Funds and net worth files use
    // CurrentFile, while mortgage and loan files use LastMortgage and LastLoan.
    const Expected table[] = {
        {DataFile::Funds, FileUse::Open, 1, false, "Investment Manager Database (*.kvs)|*.kvs", FileRequest::DefaultName::CurrentFile},
        {DataFile::Funds, FileUse::Save, 2, true, "Investment Manager Database (*.kvs)|*.kvs", FileRequest::DefaultName::CurrentFile},
        {DataFile::NetWorth, FileUse::Open, 3, false, "Net Worth Database (*.kvw)|*.kvw", FileRequest::DefaultName::CurrentFile},
        {DataFile::NetWorth, FileUse::Save, 4, true, "Net Worth Database (*.kvw)|*.kvw", FileRequest::DefaultName::CurrentFile},
        {DataFile::Mortgage, FileUse::Open, 5, false, "Mortgage Database (*.umd)|*.umd", FileRequest::DefaultName::LastMortgage},
        {DataFile::Mortgage, FileUse::Save, 6, true, "Mortgage Database (*.umd)|*.umd", FileRequest::DefaultName::LastMortgage},
        {DataFile::Loan, FileUse::Open, 7, false, "Loan Database (*.uld)|*.uld", FileRequest::DefaultName::LastLoan},
        {DataFile::Loan, FileUse::Save, 8, true, "Loan Database (*.uld)|*.uld", FileRequest::DefaultName::LastLoan},
    };
    for (const auto& e : table) {
        const FileRequest request = fileRequest(e.file, e.use);
        EXPECT_EQ(request.code, e.code);
        EXPECT_EQ(request.save, e.save) << e.code;
        // filterText joins the description and its pattern with '|'.
        EXPECT_EQ(filterText(request), e.filter);
        EXPECT_EQ(request.defaultName, e.name) << e.code;
    }
}

TEST(FileRequests, SavingAddsTheExtensionOnlyWhenNoneWasTyped)
{
    EXPECT_EQ(withExtension("/home/ann/house", "umd"), "/home/ann/house.umd");
    EXPECT_EQ(withExtension("/home/ann/house.umd", "umd"), "/home/ann/house.umd");
    // A typed extension is kept even when it differs: .txt is not replaced.
    EXPECT_EQ(withExtension("/home/ann/house.txt", "umd"), "/home/ann/house.txt");
    // A point in a folder name doesn't count as an extension; only the file name part is checked.
    EXPECT_EQ(withExtension("/home/my.folder/house", "umd"), "/home/my.folder/house.umd");
    // Backslash paths get the extension too.
    EXPECT_EQ(withExtension("C:\\data\\plan", "uld"), "C:\\data\\plan.uld");
    EXPECT_EQ(fileNamePart("/home/ann/house.umd"), "house.umd");
    EXPECT_EQ(fileNamePart("house.umd"), "house.umd");
}

TEST(FileRequests, ImportOpensStatementsOfEveryKind)
{
    const FileRequest request = importRequest();
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.code, 0);
    // The import filter joins several descriptions with ';;' before the '|', followed by the
    // combined pattern.
    EXPECT_EQ(filterText(request), "Statements (*.csv *.ofx *.qfx);;Comma-separated values (*.csv);;"
                                   "OFX statements (*.ofx);;QFX statements (*.qfx)|*.csv *.ofx *.qfx");
    EXPECT_EQ(request.defaultName, FileRequest::DefaultName::None);
}
