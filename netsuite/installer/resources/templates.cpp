/*
 * Describes the installer's dialogs as data and hands them to the platform as one table, keyed by
 * template number. Small helpers build the elements and page frames that recur. beginning(),
 * cards(), network() and ending() each return a map of templates, and RESOURCES() merges the four
 * on its first call. The control numbers given here are the ones by which a Procedure later
 * addresses a control, so they must agree with the procedures' use of them. Names that begin with
 * @, such as @thisproductname, are stored unexpanded.
 */
#include "platform/ui/templates.h"

#include "include/instpnl.h"
#include "netsuite/installer/resources/ids.h"

namespace glancer::installer {

namespace {

using namespace ui::templates;
using namespace ids;
using namespace instpnl;
using ui::DialogTemplate;
using ui::Element;
using Templates = std::map<int, DialogTemplate>;

// clang-format off
Element continueButton(std::string text = "&Continue") { return button(Continue, std::move(text)).with(Default); }
// This is Back under another caption: a procedure gets the same button number as from the Back
// button of an ordinary step.
Element tryAgainButton() { return button(Back, "&Try Again").with(Default); }
Element exitButton()     { return button(Exit, "E&xit"); }
Element helpButton()     { return button(Help, "&Help"); }
// page() uses these unless it is given others. A page whose default button is not Continue has to
// pass a set of its own, as template 165 does.
Elements stepButtons()   { return {button(Back, "&Back"), continueButton(), exitButton(), helpButton()}; }
// The id of 0 is for text that no procedure addresses. Only template 156 passes a number, for an
// explanation that can then be replaced at run time.
Element explanation(std::string text, int id = 0) { return paragraph(id, std::move(text)).with(Indented); }
Element address(int id)  { return custom(id, addressClass).width(16); }
// clang-format on

/// The picture in the corner, the contents beside it, and the buttons below.
DialogTemplate page(std::string caption, Elements contents, Elements actions = stepButtons())
{
    // The stretch comes last to take up the spare height, so that short contents stay together at
    // the top. The vector is the function's own copy, and the caller's elements are not changed.
    contents.push_back(stretch());
    return {std::move(caption),
            column({row({picture(Picture, setupPicture).height(7), column(std::move(contents)).width(54).with(Grows)}),
                    separator(), buttons(std::move(actions))})};
}

// The paragraph gets no number, so setText() cannot reach it. A message that is known only at run
// time needs page() with paragraph(FirstStatic) instead, as in templates 141 and 142.
DialogTemplate notice(std::string caption, std::string text, Elements actions)
{
    return page(std::move(caption), {paragraph(std::move(text))}, std::move(actions));
}

// The list is always numbered List, so a page made here can hold only one. The actions cannot be
// chosen either: the page gets the usual step buttons. The flags go to the list alone; the time
// zones use them to ask for Sorted.
DialogTemplate listPage(std::string caption, std::string text, std::string heading, unsigned flags = 0)
{
    return page(std::move(caption),
                {paragraph(std::move(text)), label(std::move(heading)), list(List).height(8).with(flags)});
}

// Does without page(), and so has no picture and no buttons: the user is offered nothing to press
// while the work goes on. The label has no number, which fixes the text for each template.
DialogTemplate waitBox(std::string text)
{
    return {"", column({label(std::move(text)).with(Centred).width(32).height(3)})};
}

// The grid has three columns, so the three headings fill its first row and the nine numbered cells
// the next three, which gives room for three drives.
Element diskSpace()
{
    Elements cells{label("Drive").width(8), label("Space Required").width(18), label("Space Available")};
    // Cells are added row by row: cell n lies in row n / 3 and column n % 3 below the headings.
    // Cell 4, number 179, is thus the space that the second drive requires. Code that fills the
    // group depends on this order.
    for (int cell = 0; cell < 9; ++cell)
        cells.push_back(label(FirstStatic + cell));
    return group("Disk Space", {grid(3, std::move(cells))});
}

// The About and Readme buttons borrow the numbers Add and Remove. What these two mean therefore
// depends on the page, and a procedure for this one must not treat them as it would on the
// interface summary.
DialogTemplate welcome(std::string caption, std::string advice)
{
    return page(std::move(caption),
                {paragraph("Welcome to the @thisproductname Setup program.").with(Heading),
                 paragraph(std::move(advice)), paragraph("Close your other programs before you continue.")},
                {continueButton(), button(Add, "&About"), button(Remove, "&Readme"), exitButton(), helpButton()});
}

Templates beginning()
{
    const std::string purpose = "Setup installs @thisproductname on your computer and configures it for your network.";
    // The new installation and update pages share these two choices, with the same numbers. The
    // update page adds a third as FirstRadio + 2, while the reinstallation page gives the first
    // two numbers to Add and Reinstall, so a radio number has no meaning apart from its template.
    const Element express = radio(FirstRadio, "&Express");
    const Element customised = radio(FirstRadio + 1, "C&ustom");
    const Element aboutCustom = explanation("Lets you choose the components and every setting.");
    // Template 115 shows this paragraph as it is. The browser takes only its text and puts it
    // under FirstStatic, so that a procedure can replace the wording there.
    const Element destination = paragraph("Type the drive letter and directory where you want to install the product:");
    // Templates 101 to 103 are equal, but a dialog is found by its number, so each number needs
    // its own entry. On the components page the name is a separate label after "Subcomponents of
    // :", so that it can change with the choice while the caption stays.
    return {
        {100, welcome("  Welcome", purpose)},
        {101, welcome(" Welcome ", purpose)},
        {102, welcome(" Welcome ", purpose)},
        {103, welcome(" Welcome ", purpose)},
        {104, welcome(" Welcome ", "The suite's TCP/IP kernel and its network applications must be installed before "
                                   "@thisproductname can be added to them.")},
        {110, page(" New Installation ", {express, explanation("Installs the usual components, with few questions."),
                                          customised, aboutCustom, diskSpace()})},
        {111, page(" Update ",
                   {paragraph("Setup has found an earlier installation."),
                    grid(2, {label("Directory:"), label(PreviousDirectory), label("Configuration file:"),
                             label(PreviousConfiguration)}),
                    express, explanation("Updates it, and keeps its settings."), customised, aboutCustom,
                    radio(FirstRadio + 2, "&New Installation"), explanation("Leaves it as it is."), diskSpace()})},
        {112, page(" Reinstallation ",
                   {radio(FirstRadio, "&Add"), explanation("Adds components to those that are installed."),
                    radio(FirstRadio + 1, "&Reinstall"), explanation("Installs the product afresh."), diskSpace()})},
        {115, page(" Destination Directory ",
                   {destination, row({edit(FirstEdit).with(Grows), button(Browse, "B&rowse...")})})},
        {116,
         notice(" Invalid Destination Directory ", "The path entered is not valid.", {tryAgainButton(), exitButton()})},
        {118,
         page("Components",
              {label("&Optional Components:"), list(ComponentList).height(5),
               row({label(SubcomponentLabel, "&Subcomponents of :"), label(ComponentName).with(Grows)}),
               list(SubcomponentList).height(5), checkBox(ShowSubcomponents, "Show S&ubcomponents"), diskSpace()})},
        {119, page(" Insufficient Disk Space ",
                   {paragraph("There is not enough room for the components that you have chosen."),
                    paragraph(FirstStatic), paragraph("Choose fewer components or another drive.")},
                   {tryAgainButton(), exitButton()})},
        {browserTemplate, page(" Destination Directory ",
                               {paragraph(FirstStatic, destination.text), edit(FirstEdit), label("&Directories:"),
                                list(DirectoryList).height(10), grid(2, {label("Dri&ves:"), comboBox(DriveBox)})})},
        {166, page("Installation Options",
                   {paragraph("The online books open faster from your hard drive, but take room there."),
                    radio(CopyBooks, "C&opy books to my hard drive."), radio(LeaveBooks, "&Leave books on CD-ROM.")})},
        {168, page(" License Notice ",
                   {paragraph("Please read the License Notice."), textArea(Licence).height(12).with(ReadOnly)},
                   {continueButton("&Accept"), exitButton()})},
    };
}

// Serves templates 124 and 150, so a change here reaches both.
DialogTemplate cardResources()
{
    // The order fixes the index of each resource: 0 is the interrupt, 1 the port and 2 the memory
    // address. Whoever reads or fills the controls has to use the same order.
    const char* names[] = {"&Interrupt (IRQ):", "Base I/O &Port (hex):", "Base &Memory Address (hex):"};
    Elements cells;
    for (int line = 0; line < 3; ++line) {
        cells.push_back(label(FirstResourceLabel + line, names[line]));
        // Every line has both a combo box and an edit, under numbers of their own, so a procedure
        // can offer the one that suits the card and hide the other.
        cells.push_back(row({comboBox(FirstComboBox + line), edit(FirstEdit + line),
                             label(FirstStatic + line, "(Automatic or Unused)")}));
    }
    return page(" Network Card Configuration ", {paragraph("Choose the settings that your network card uses."),
                                                 grid(2, std::move(cells)), buttons({button(Add, "&Additional...")})});
}

Templates cards()
{
    // Stored under two numbers, 120 and 148, as the next list is under 121 and 149. The pairs have
    // the same wording, but each number can still be given a procedure of its own.
    const auto found = listPage(" Found Existing Driver ",
                                "Setup has found these drivers on your computer. Choose the "
                                "one to use.",
                                "&Drivers:");
    const auto card = listPage(" Network Card ", "Choose the driver for your network card.", "&Network drivers:");
    // Captions do not tell a button's number: OK in templates 123 and 125 is Continue, Close in
    // 162 is Ok, and Revert in 125 is Remove. Template 125 puts a combo box and an edit side by
    // side for one value, so that either can be offered. In template 157 the port, modem and speed
    // boxes are 15 to 17, the start of the FirstComboBox run.
    return {
        {120, found},
        {148, found},
        {121, card},
        {149, card},
        {122, notice(" No Card Selected ",
                     "You have not chosen a network card. Without one the product cannot reach a local network.\n\n"
                     "Try again, or continue and add a card later.",
                     {tryAgainButton(), button(Continue, "&Continue")})},
        {123, page(" Network Card Driver Disk ",
                   {paragraph("Insert the driver disk that came with your network card, and type its drive:"),
                    edit(FirstEdit)},
                   {continueButton("OK"), cancelButton()})},
        {124, cardResources()},
        {150, cardResources()},
        {125, page(" card.name.goes.here",
                   {label("&Additional Settings:"), list(List).height(7),
                    row({column({radio(ValuePresent, "&Value:"), radio(ValueAbsent, "No&t present")}),
                         column({row({label(FirstStatic, "&Value:"), comboBox(FirstComboBox).with(Grows),
                                      edit(FirstEdit).with(Grows)}),
                                 buttons({button(Set, "&Set"), button(Remove, "&Revert")})})
                             .with(Grows)})},
                   {continueButton("OK"), cancelButton(), helpButton()})},
        {136, listPage(" NDIS Bindings ", "Choose the adapter to which the kernel is bound.", "B&indings:")},
        {157, page(" Modem Configuration ", {paragraph("Describe the modem with which you dial out."),
                                             grid(2, {label("Phone P&refix:"), edit(FirstEdit), label("Comm &Port:"),
                                                      comboBox(PortBox).with(Editable), label("&Modem Device:"),
                                                      comboBox(ModemBox), label("&Speed:"), comboBox(SpeedBox)}),
                                             buttons({button(TestPort, "&Test Port")})})},
        {162,
         page(" Test Port ",
              {edit(TestProgress).with(ReadOnly), label("Results:"), textArea(TestResults).height(7).with(ReadOnly)},
              {button(Ok, "&Close").with(Default), button(Retest, "&Retest"), button(TestAll, "&Test All")})},
    };
}

DialogTemplate interfaceSummary()
{
    Elements heads;
    // The headings are plain labels above the list and not part of it. Text put into the list has
    // to follow this order of columns by itself. Equal widths that all grow split the row evenly.
    for (const char* head : {"Driver Type", "Frame Type", "IP Address", "Driver Name"})
        heads.push_back(label(head).width(14).with(Grows));
    // FirstStatic is the place for the name of the default interface. It is apart from the list,
    // so it has to be updated as well when the default changes or its entry is removed.
    return page(" Network Interface Summary ",
                {row(std::move(heads)), list(List).height(5),
                 buttons({button(Add, "&Add..."), button(Update, "&Update..."), button(Remove, "&Remove"),
                          button(MakeDefault, "&Make Default")}),
                 group("Default Interface", {label(FirstStatic)})});
}

Templates network()
{
    const auto type = listPage(" Network Type ", "Choose the kind of network that you are connected to.", "&Types:");
    // PPP is shown first but has the higher number. Counted from FirstRadio, SLIP is 0 and PPP is
    // 1, so the order on the page must not be taken for the order of the values.
    const auto serial = page(" Serial Protocol ", {paragraph("Choose the protocol that your provider uses."),
                                                   radio(FirstRadio + 1, "&Point-to-Point Protocol (PPP)"),
                                                   radio(FirstRadio, "&Serial Line Interface Protocol (SLIP)")});
    // The second and third routers have no label, and a stretch fills their first column instead.
    // Without it the address would slide into the label column and shift all that follows. The
    // routers are numbered 56 to 58. The labels have numbers too, so that they can be disabled
    // together with their fields when DHCP is chosen.
    const auto ip =
        page(" IP Configuration ",
             {radio(UseDhcp, "&Obtain configuration from a DHCP server."),
              radio(SpecifyAddresses, "S&pecify configuration."),
              grid(2, {label(AddressLabel, "&IP Address:"), address(Address), label(MaskLabel, "&Subnet Mask:"),
                       address(Mask), label(RouterLabel, "&Routers:"), address(FirstRouter), stretch(),
                       address(FirstRouter + 1), stretch(), address(FirstRouter + 2)})
                  .with(Indented)});
    // Template 130 uses the same stretches for its second and third servers. In template 156 the
    // check boxes have no caption, and one explanation is numbered, so that their wording can be
    // supplied at run time. In template 165 START reports Back and is the default button, so a
    // script that shows it must not take Back for a wish to return to the previous step.
    return {
        {117, page(" Network Connectivity ",
                   {paragraph("Choose where your programs use the network."),
                    radio(FirstRadio, "&Windows (VxD Kernel)"), radio(FirstRadio + 1, "&DOS and Windows (TSR Kernel)"),
                    checkBox(FirstCheckBox, "Copy both &kernels (VxD Kernel and TSR Kernel)")})},
        {126, type},
        {151, type},
        {127, serial},
        {152, serial},
        {128, ip},
        {153, ip},
        {129, notice(" Invalid Address Syntax ",
                     "You have entered an invalid IP Address.\n\nAn address is four numbers from 0 to 255 with points "
                     "between them, such as 123.123.123.123",
                     {tryAgainButton(), exitButton()})},
        {130, page(" Name Server Configuration ",
                   {row({picture(0, networkPicture).height(2), label("Names are resolved by:"), radio(UseDns, "&DNS"),
                         radio(UseNis, "&NIS"), stretch()}),
                    grid(2, {label("H&ost Name:"), edit(HostName), label("Do&main Name:"), edit(Domain),
                             label(NisDomainLabel, "N&IS Domain:"), edit(NisDomain), label(ServerLabel, "&Servers:"),
                             address(FirstServer), stretch(), address(FirstServer + 1), stretch(),
                             address(FirstServer + 2)})})},
        {147, interfaceSummary()},
        {154, page(" Username Configuration",
                   {paragraph("Type the name by which remote systems know you:"), edit(FirstEdit)})},
        {155, listPage(" Time Zone Configuration ", "Choose the time zone that you are in.", "&Time zones:", Sorted)},
        {156, page(" Network Driver Availability ",
                   {radio(FirstRadio, "&No Access"), explanation("Windows does not use the network driver."),
                    radio(FirstRadio + 1, "&Primary Network"), explanation("It is the first network of Windows."),
                    checkBox(FirstCheckBox, "").with(Indented), radio(FirstRadio + 2, "&Secondary Network"),
                    explanation("It serves beside the network that Windows has.", FirstStatic),
                    checkBox(FirstCheckBox + 1, "").with(Indented)},
                   {okButton(), helpButton()})},
        {163, page("Firewall Pass-Through Configuration",
                   {paragraph("Type the name of the server that leads through your firewall:"), edit(FirstEdit)})},
        {165,
         page(" Windows for Workgroup Configure ",
              {row({picture(0, networkPicture),
                    paragraph("Choose START to run the network setup of Windows for Workgroups. When it has ended, "
                              "choose Continue.")
                        .with(Grows)})},
              {button(Back, "&START").with(Default), button(Continue, "&Continue"), exitButton(), helpButton()})},
        {167, page(" TCP/IP Stack Vendor ",
                   {radio(FirstRadio, "&Microsoft stack"), explanation("Keeps the stack that came with the system."),
                    radio(FirstRadio + 1, "&VRN Software stack"), explanation("Installs the suite's own kernel.")})},
    };
}

// Templates 133 and 134 differ in the caption only. What the user is to type goes into
// FirstStatic, and the page makes no sense until that is filled.
DialogTemplate filesInUse(std::string caption)
{
    return page(std::move(caption),
                {paragraph("Some libraries are in use and could not be replaced. After leaving Windows, type:"),
                 paragraph(FirstStatic)},
                {continueButton()});
}

// Restart Now reports Remove, and Restart Later reports Continue. The second argument goes into
// the middle of a sentence, so it has to be a noun phrase with its article or pronoun, such as
// "your computer".
DialogTemplate restart(const std::string& caption, const std::string& what)
{
    return notice(caption, "Your changes take effect when " + what + " has been restarted.",
                  {button(Remove, "&Restart Now").with(Default), button(Continue, "Restart &Later")});
}

Templates ending()
{
    // Ends with a space because each of the two exit notices appends its own sentence.
    const std::string incomplete = "The installation is not complete. ";
    // In template 137 Cancel reports Back and OK reports Continue. Templates 141 and 142 both show
    // their message in FirstStatic; only the warning lets the user go on in spite of it.
    return {
        {131, notice(" Exit Setup ", incomplete + "If you exit now, the product will not be installed correctly.",
                     {continueButton(), exitButton()})},
        {143, notice(" Exit Setup ", incomplete + "Run Setup again to install the product.", {okButton()})},
        {132, notice(" Copy Files ", "Ready to copy files.", stepButtons())},
        {133, filesInUse(" Update DLL's in use ")},
        {134, filesInUse(" Update DLLs in use ")},
        {137,
         page(" Setup ", {paragraph(FirstStatic), edit(FirstEdit)}, {continueButton("OK"), button(Back, "Cancel")})},
        {138, restart(" Restart System ", "your computer")},
        {140, restart(" Restart Windows ", "Windows")},
        {141, page(" Setup Error ", {paragraph(FirstStatic)}, {tryAgainButton(), exitButton()})},
        {142, page(" Setup Warning ", {paragraph(FirstStatic)},
                   {tryAgainButton(), button(Continue, "&Continue"), exitButton()})},
        {144, page(" Setup Complete ",
                   {paragraph("The installation has succeeded. Read @readmefile for the latest news, and INSTALL.LOG "
                              "for what Setup has done."),
                    paragraph("These files were replaced; the old ones are kept with the extension \".VRN\":"),
                    list(List).height(6).with(Sorted)},
                   {okButton()})},
        {145, page(" About Setup ",
                   {label("Networking Suite Setup").with(Heading), paragraph(FirstStatic),
                    paragraph("Installs and configures the programs of the networking suite.")},
                   {button(Ok, "&OK").with(Default)})},
        {146, waitBox("Batch install in progress...")},
        {159, waitBox("Calculating disk space requirements.  Please wait ...")},
        {160, waitBox("Preparing to copy files.  Please wait ...")},
        {169, waitBox("Creating icons and shortcuts.  Please wait ...")},
    };
}

} // namespace

} // namespace glancer::installer

// The platform's header declares this function, and the program that has the dialogs defines it.
// The table stays in place until the process ends, so the caller may keep the pointer but must not
// delete it.
const glancer::ui::ResourceTable* glancer::ui::RESOURCES()
{
    using namespace installer;
    using namespace ids;
    // The lambda runs once, on the first call, and later calls return the same table. A static
    // local is initialised safely even if two threads make the first call together.
    static const ResourceTable table = [] {
        // Paths that begin with ":/" are looked up among the Qt resources built into the program,
        // not on the disk.
        ResourceTable all{.icons = {{setupPicture, ":/instpnl/setup.svg"}, {networkPicture, ":/instpnl/network.svg"}}};
        // merge() moves over only the entries whose number is still free. A number used in two
        // topics would keep the earlier template, and the later one would vanish with the
        // temporary map, without any error. A new template therefore needs a number that none of
        // the four functions uses.
        for (const auto topic : {beginning, cards, network, ending})
            all.dialogs.merge(topic());
        return all;
    }();
    return &table;
}
