/*
 * Supplies the four help texts as QStrings. Each is a fixed raw string literal with placeholders
 * for the publisher's site, pages and e-mail addresses. withAddresses fills those placeholders
 * from platform::PublisherSite each time an accessor is called. Each paragraph is kept on one line
 * and relies on the text box that shows it to wrap it.
 */
#include "shell/HelpTexts.h"

#include "platform/PublisherSite.h"

namespace shell::help_texts {
namespace {

// The texts name the publisher's pages and addresses through placeholders, so the web
// site's host and the e-mail addresses are written down only once.
QString withAddresses(const char* text) {
    // fromUtf8 decodes the literal as UTF-8 before any placeholder is replaced.
    QString result = QString::fromUtf8(text);
    // QString::replace swaps every occurrence, so a placeholder used twice, as {help} and {site}
    // are in the read-me text, is filled each time. Text in braces that matches none of the five
    // names is left as it stands.
    result.replace(QLatin1String("{site}"), platform::publisherSite());
    // Page addresses are built as URLs from their paths and turned back into text with toString.
    result.replace(QLatin1String("{help}"),
                   platform::publisherPage(QStringLiteral("/help/help.htm")).toString());
    result.replace(QLatin1String("{order}"),
                   platform::publisherPage(QStringLiteral("/order.htm")).toString());
    result.replace(QLatin1String("{support}"), platform::supportAddress());
    result.replace(QLatin1String("{sales}"), platform::salesAddress());
    return result;
}

// Each paragraph is one line: the text box wraps it to the window's width.

const char kNavigation[] = R"(Reviews:
The review mode gives you a quick review of all the exams. Choose an exam from the Review menu to go through every one of its questions with the correct answers marked and the explanation of each. A clock shows how long you have been reviewing; it sets no time limit, and nothing is scored. End brings you back to the main window.

Exams:
Exams are taken from the Exam menu, which offers three practice exams. The number of questions and the time allowed differ between certifications: each Kortane+ practice exam in this program has 71 questions, to be answered in 90 minutes.
A count-down timer is shown as soon as the exam starts, so you always know how much time is left. When it reaches zero, the exam ends and your score sheet appears.
You can end the exam at any time with the End Exam button.
Afterwards, View Wrong Answers on the score sheet lets you review the questions you answered wrongly: your marks stand beside the correct answers, with the explanation.
You can use the program without a mouse. Hold down Alt and press the underlined letter of a menu or a button to select it. Press Tab to move from one choice or button to the next, and the Space bar to mark the choice that has the focus.
You can print the score report with Print on the score sheet, and a selected question with Print Question while you review your wrong answers. Both print on your default printer.

Feed-back:
Your suggestions help us make these exams better. Please send them by e-mail to {support}.
)";

// Uses only {site} and {support}. The figures of 71 questions, 90 minutes and a pass mark of 750
// are written into the text and not read from the exam constants or the session, so a change there
// means editing this text by hand.
const char kCertification[] = R"(About Certification exams:

1. Number of questions:
Each simulated test has at least 58 questions, and there are three tests. In this program each Kortane+ practice exam has 71 questions, to be answered in 90 minutes. Real exams vary in the number of questions and the time allowed, and they change from time to time; for their current details see our web site, {site}, and the web sites of the vendors, such as Velcora for the Kortane+ certification.

2. Passing Score:
The passing score shown on the score sheet (750 on a scale of 1000) is indicative only. The pass mark of the real exam is set by the vendor and may be different.

3. When to take simulation tests:
Take the simulated exams once you have worked through your study material, to gauge how well prepared you are. They show where you stand and which areas need more work; they are no substitute for study.

4. Scope of exam questions:
The questions follow the stated objectives of the Kortane+ exam, and the score sheet breaks your result down by these areas.

5. While taking the exam:
Answer every question. Wrong answers carry no negative marks, so a question left unanswered can only cost you points. If a question holds you up, make your best choice and move on; you can come back to it while time remains.

6. Feedback welcome:
We are glad to hear what you think of the exams. Please write to us by e-mail at {support}.
)";

// Uses {help}, {site}, {order}, {sales} and {support}. The raw literal keeps its quotation marks
// and blank lines exactly, and its last line ends with a newline before the closing delimiter.
const char kReadMe[] = R"(Welcome to Corvanti, the practice exams for the Kortane+ certification.

Contents
1. Introduction
2. Installation
3. Ordering Information
4. Technical Support
5. Distribution License
6. Legal
7. Feedback

1. Introduction
Corvanti gives you three timed practice exams for the Kortane+ certification, a score sheet with your result for every area of the exam, a review of the questions you answered wrongly, and a review mode that shows every question with its correct answers and explanation. Use it to find out how well prepared you are and where to study further. The practice exams complement your other preparation (books, courses and hands-on work); they do not replace it.

2. Installation
2.1 How to Install:
The current version and its installation instructions are on our web site, {help}. The program finds its question bank, the file kortane09.mdb, in the folder it is started from, so keep the two together.

2.2 How to Uninstall
Remove the program the way it was installed: if your system's software manager installed it, remove it there, as you would through the Control Panel on Windows; if you copied it yourself, delete the program and the question bank file kortane09.mdb. Note for administrators: when Corvanti was installed for all users of a computer, only an administrator can remove it.

3. Ordering Information
You can order Corvanti on our order page, {order}, or by e-mail from {sales}. The Ordering window of the Help menu lists the ways to pay.

4. Technical Support
Technical support is given by e-mail: write to {support} and tell us the version shown in the About box. Answers to frequently asked questions are on our web site, {help}.

5. Distribution License
You may pass on copies of this software electronically, for example by download or by e-mail, as long as the software is not changed in any way and nothing is added to or removed from it.

6. Legal
This software is provided "AS IS", without warranty of any kind, express or implied, including the warranties of merchantability and fitness for a particular purpose. The questions, explanations and all other material of the program are protected by copyright. Using the program means accepting its licence agreement, which you find on our web site, {site}.

7. Feedback
We would like to hear from you. Send your comments and suggestions to {support}.

Copyright (c) Corvanti. All rights reserved.
Kortane+ and Velcora are trademarks of their respective owners; they are used here only to name the certification.
)";

// Holds no placeholder, so withAddresses returns it exactly as written.
const char kOrdering[] = R"(Ordering:
You can buy Corvanti in any of these ways:
- online, by credit card, on our order page;
- by phone or fax, with the numbers given on the order page;
- by check or money order, through one of the agents listed on the order page.
)";

} // namespace

// Each accessor rebuilds its text on every call, so the result reflects the publisher values at
// that moment. The navigation text uses only {support}.
QString navigation() {
    return withAddresses(kNavigation);
}

QString certification() {
    return withAddresses(kCertification);
}

QString readMe() {
    return withAddresses(kReadMe);
}

// Ordering also goes through withAddresses, so a placeholder later added to its text is filled
// like the others.
QString ordering() {
    return withAddresses(kOrdering);
}

} // namespace shell::help_texts
