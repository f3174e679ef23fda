// The program's one window: an input field, three command buttons and their output fields.
#pragma once

#include "platform/button.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/published.h"

class TForm1 : public TForm
{
public: // published: filled in and bound by the form description
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit3 = nullptr;
    TEdit* Edit4 = nullptr;

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);

public:
    using TForm::TForm;
    void Loaded() override;
};

template <>
const TFormClass& FormClassOf<TForm1>();

extern TForm1* Form1;
