/*
 * Numbers the dialogs' controls, so that a template and the procedure that fills it mean the same
 * control. A number is unique only within one dialog: FirstRadio, UseDhcp and ValuePresent are all
 * 232, on different pages. A First entry is the base of a run, to which code adds an index.
 */
#pragma once

// The numbers of the templates' controls; those of the buttons are in include/instpnl.h.

namespace glancer::installer::ids {

constexpr int browserTemplate = 164;
constexpr int setupPicture = 270;
constexpr int networkPicture = 271;
constexpr const char* addressClass = "VRN_IPAddr";

enum Control {
    // Each of these begins a run of its kind.
    FirstComboBox = 15,
    FirstEdit = 126,
    // The disk space group takes nine numbers from here, 175 to 183. The update page shows that
    // group beside PreviousDirectory, 184, so the run has no room to grow.
    FirstStatic = 175,
    FirstRadio = 232,
    FirstCheckBox = 254,

    SecondEdit = 127,
    LastRadio = 241,
    List = 163,
    Picture = 229,

    Address = 43,
    Mask = 62,
    FirstRouter = 56,
    AddressLabel = 82,
    MaskLabel = 83,
    RouterLabel = 84,
    UseDhcp = 232,
    SpecifyAddresses = 233,

    HostName = 41,
    Domain = 35,
    // Three servers take 32 to 34, and Domain on the same page is 35, so a fourth would collide
    // with it.
    FirstServer = 32,
    UseDns = 72,
    UseNis = 73,
    NisDomain = 74,
    NisDomainLabel = 75,
    ServerLabel = 76,

    FirstResourceLabel = 178,
    ValuePresent = 232,
    ValueAbsent = 233,

    PortBox = 15,
    ModemBox = 16,
    SpeedBox = 17,
    TestProgress = 70,
    TestResults = 71,

    ComponentList = 77,
    SubcomponentList = 78,
    SubcomponentLabel = 79,
    ComponentName = 80,
    ShowSubcomponents = 81,

    CopyBooks = 72,
    LeaveBooks = 73,
    Licence = 85,
    PreviousDirectory = 184,
    PreviousConfiguration = 185,
    DirectoryList = 1121,
    DriveBox = 1137,
};

} // namespace glancer::installer::ids
