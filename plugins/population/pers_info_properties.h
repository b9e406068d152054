// The 29 properties a population-database library answers for a person, in the order the
// program reads them; also the columns of the reference library's store and of its CSV extract.
#pragma once

#include <array>
#include <string_view>

inline constexpr int kPersInfoPropertyCount = 29;

inline constexpr std::array<std::u16string_view, kPersInfoPropertyCount> kPersInfoProperties = {
    u"FirstName",          u"MiddleName",        u"LastName",           u"PAddrDistrict",
    u"PAddrMunicipality",  u"PAddrPopulatedPlace", u"PAddrStreet",      u"PAddrNumber",
    u"PAddrEntrance",      u"PAddrFloor",        u"PAddrAppartment",    u"PAddrDate",
    u"CAddrDistrict",      u"CAddrMunicipality", u"CAddrPopulatedPlace", u"CAddrStreet",
    u"CAddrNumber",        u"CAddrEntrance",     u"CAddrFloor",         u"CAddrAppartment",
    u"CAddrDate",          u"Sitizenship",       u"Sitizenship2",       u"IdDocNumber",
    u"IdDocDate",          u"IdDocRPU",          u"IdDocRDVR",          u"IdDocPopulatedPlace",
    u"BAddrPopulatedPlace"};

// The key column of the store and of the extract, besides the properties: a personal number of
// exactly this many digits.
inline constexpr std::u16string_view kPersInfoKeyColumn = u"EGN";
inline constexpr int kPersInfoEgnDigits = 10;

// The most characters the store takes for each property, in property order: as many as the
// program's field the property is copied into holds (a member's name 100, the card's address 100,
// the member's note, where the identity card goes, 200), 100 for what the program only reads, and
// 10 for a date (8 digits; a date written "dd.mm.yyyy" is kept and read as no date).
inline constexpr std::array<int, kPersInfoPropertyCount> kPersInfoValueLengths = {
    100, 100, 100, 100,  //  FirstName .. PAddrDistrict
    100, 100, 100, 100,  //  PAddrMunicipality .. PAddrNumber
    100, 100, 100, 10,   //  PAddrEntrance .. PAddrDate
    100, 100, 100, 100,  //  CAddrDistrict .. CAddrStreet
    100, 100, 100, 100,  //  CAddrNumber .. CAddrAppartment
    10,  100, 100, 200,  //  CAddrDate .. IdDocNumber
    10,  200, 200, 200,  //  IdDocDate .. IdDocPopulatedPlace
    100};                //  BAddrPopulatedPlace

// Where the reference library finds its store: the file named by this environment variable.
inline constexpr const char* kPopulationDbVariable = "TESARO_POPULATION_DB";
