/*
 * Gives QuorralDoc the run-time class through which the framework can create it.
 */
#include "QuorralDoc.h"

IMPLEMENT_DYNCREATE(QuorralDoc, CDocument)
