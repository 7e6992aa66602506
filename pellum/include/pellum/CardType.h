// CardType: a card type code with a design id and name, and the folders of the design files.
#ifndef PELLUM_CARDTYPE_H
#define PELLUM_CARDTYPE_H

#include "zeviq/ZKString.h"

// A design's identity: the card type (1 member, 2 pass, 3 custom, any other unknown), an id
// (-1 the type's default design, other negative values a new one) and a name.
class CardType {
public:
    static constexpr int Member = 1;
    static constexpr int Pass = 2;
    static constexpr int Custom = 3;

    // A negative id with an empty name names the design "Default <Type> card" (id -1) or
    // "New <Type> card".
    explicit CardType(int type = 0, int id = -1, const zeviq::ZKString &name = zeviq::ZKString());
    CardType(const CardType &) = default;
    CardType &operator=(const CardType &) = default;

    // The folder of the type's design files below the cards folder (the cards folder itself
    // for an unknown type), and the type's word.
    static zeviq::ZKString folderForType(int type);
    static zeviq::ZKString typeAsString(int type);
    // A design name as it stands in a file name: "/", "\", "%", the control characters and a
    // leading "." become "%" and two upper-case hexadecimal digits, so that no name leaves
    // its folder or hides its file; every other character stays.
    static zeviq::ZKString fileNameOf(const zeviq::ZKString &name);

    zeviq::ZKString dir() const { return folderForType(m_type); }
    // <type folder>/default.card for a negative id, else <type folder>/<name>.card.
    zeviq::ZKString filename() const;
    zeviq::ZKString typestr() const { return typeAsString(m_type) + " Card"; }
    zeviq::ZKString idstr() const;

    int type() const { return m_type; }
    void type(int value) { m_type = value; }
    int id() const { return m_id; }
    void id(int value) { m_id = value; }
    const zeviq::ZKString &name() const { return m_name; }
    void name(const zeviq::ZKString &value) { m_name = value; }

private:
    int m_type;
    int m_id;
    zeviq::ZKString m_name;
};

#endif
