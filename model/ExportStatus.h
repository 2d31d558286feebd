#pragma once
// How a listed file's conversion stands, and the one place that turns it
// into the text its row shows ("Main" table). The entry holds one of the
// first four; the last two are what a row alone shows meanwhile.
#include <QString>

enum class ExportStatus {
    None,          // not converted by this batch: no text
    Waiting,       // its job runs
    Finished,      // its output was written
    Fail,          // it failed on its own (a cancelled job ends None)
    Amalgamating,  // a row whose cut-out parts are being joined
    Cleared,       // a row after its batch was cancelled: a single blank
};

// "Waiting", "Finished", "Fail", "Amalgamating" or " " as the "Main" table
// gives them; the empty text for None.
QString exportStatusText(ExportStatus status);
