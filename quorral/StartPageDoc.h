// StartPageDoc: the back office's start page. Which picture buttons it offers follows the
// modules, the operator's rights and the commands' own rules; its logo and background come
// from "qmx/options"; a click runs the command of the picture.
#ifndef QUORRAL_STARTPAGEDOC_H
#define QUORRAL_STARTPAGEDOC_H

#include "lintrel/StartPageView.h"

class StartPageDoc : public CStartPageDoc {
    DECLARE_DYNCREATE(StartPageDoc)

public:
    StartPageDoc();

    void build();
    void OnButtonClicked(unsigned id) override;
    bool OnViewUpdate(LPARAM hint, CObject *object) override;

    // The picture of a command, in the resources; the file names the pictures have.
    static zeviq::ZKString pictureFile(const char *name);
};

#endif
