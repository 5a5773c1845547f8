/*
 * Puts the caret behind the inserted text: column 4 plus 6 characters gives 10, and a 10-character
 * line then gets a break.
 */
#include "scripting/action_wizard_insertion.h"

SWizardInsertion PlanWizardInsertion(int startColumn, int textLength, int lineLength)
{
    SWizardInsertion plan;
    plan.m_nCaretColumn = startColumn + textLength;
    plan.m_bLineBreak = plan.m_nCaretColumn >= lineLength;
    return plan;
}
