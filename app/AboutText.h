#pragma once

namespace velmora {
// The author's notes: the long text of the About box and the support note.

// A rights notice, an empty line, then the author's request for encouragement.
inline constexpr char AboutNoteText[] =
    "版权所有 (C) 2011 青石行者KOV\n\n这是我利用业余时间写的一个小工具，免费使用，没有广告。如果它对你有一点用处，请发一封电子邮件到 qingshi.kov@example.com，给我一句鼓励吧！";

// Three paragraphs, each beginning with six blanks, one line break between them.
inline constexpr char SupportCaption[] = "多多支持哈!";
inline constexpr char SupportNoteText[] =
    "      我写的这些小程序，都是在下班以后和周末的空闲时间里一点点做出来的。它们全部免费，没有广告，没有捆绑的插件，也不会偷偷收集你的任何信息；这个身份证号验证生成器也一样，不联网，不留下任何文件，打开就能用，关掉就走人。\n"
    "      为了让它好用，我整理了全国各省的行政区划资料，一遍遍核对地区代码和校验位的算法，修了不少没想到的小毛病。如果它帮你省下了一点时间，我就觉得这些夜晚没有白熬。\n"
    "      如果你觉得它还不错，欢迎给我写一封电子邮件（qingshi.kov@example.com），说两句鼓励的话，或者告诉我哪里还可以改进。你的支持，就是我继续写下去的动力。谢谢！";

}  // namespace velmora
