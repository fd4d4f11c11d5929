#pragma once

#include "finance/MoneyFormat.h"

#include <QDate>
#include <QString>

class FinanceSheet;
class IniFile;

// The interest calculator's two calculations and its remembered inputs.
class InterestCalculator final
{
public:
    enum TermType { Days = 0, Months = 1, ThisMonth = 2 };

    struct Inputs {
        int activeTab = 0;
        double initial = 0;
        double rate = 6.65;
        int term = 1;
        int termType = Days;
        int account = 0;
        double rate2 = 6.65;
        int term2 = 1;
        int termType2 = Days;
        bool dayOne = true;

        // Section "Interest Calculator" of the finance file; unreadable values give the defaults.
        static Inputs readFrom(const IniFile &file);
        void writeTo(IniFile &file) const;
    };

    // The three result lines; "-" where nothing is shown. error is set when an
    // amount falls outside the range money can hold.
    struct Result {
        QString invested = QStringLiteral("-");
        QString earned = QStringLiteral("-");
        QString total = QStringLiteral("-");
        QString error;
    };

    // Compounded daily: initial x (1 + rate/100/365)^days, a month counting 30.416667 days.
    static Result manual(double initial, double rate, int term, int termType);

    // One day of simple interest on each recorded amount of the column (an account
    // or "Total") over the newest days of the sheet, which must hold every day up to
    // today, newest first. column counts from 1 as in the sheet.
    static Result account(const FinanceSheet &sheet, int column, double rate, int term, int termType, bool dayOne,
                          const QDate &today);
    // How many of the newest rows the account calculation counts.
    static int countedRows(const FinanceSheet &sheet, int term, int termType, bool dayOne, const QDate &today);

    // The Account tab needs at least three days.
    static bool accountTabEnabled(int dayCount) { return dayCount >= 3; }

    static constexpr int MinTerm = 1;
    static constexpr int MaxTerm = 5000;
};
