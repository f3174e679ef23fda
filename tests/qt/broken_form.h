// A form class whose description cannot be read: its Edit1 names a property no edit box has.
#pragma once

#include "platform/edit.h"
#include "platform/form.h"
#include "platform/published.h"

class TBrokenForm : public TForm
{
public:
    TEdit* Edit1 = nullptr;
    using TForm::TForm;
};

template <>
const TFormClass& FormClassOf<TBrokenForm>();
