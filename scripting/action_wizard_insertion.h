#pragma once
// Where the caret goes after the action wizard's text replaced the selection, and whether a
// line break follows: only when the text ended its line.
struct SWizardInsertion {
    // The caret's column after the text.
    int m_nCaretColumn = 0;
    // "\r\n" goes at the caret, which then moves to the start of the next line.
    bool m_bLineBreak = false;
};

// startColumn: where the text went; lineLength: the line's length after the insert.
SWizardInsertion PlanWizardInsertion(int startColumn, int textLength, int lineLength);
