/*
 * Builds TBrokenForm's published class once, on first use, with Edit1 its only field.
 */
#include "broken_form.h"

template <>
const TFormClass& FormClassOf<TBrokenForm>()
{
    static const TPublishedClass<TBrokenForm> published(
        "TBrokenForm", {PublishedField("Edit1", &TBrokenForm::Edit1)}, {});
    return published;
}
