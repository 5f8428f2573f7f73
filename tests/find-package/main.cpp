// Assembles a number, validates it and looks its region up with the installed core.
// Usage: velmora_consumer REGION-DIR/   (the folder of the province files)
// Built with decoy/ first on the include path, a consumer's own idnumber/ and region/ folders:
// the installed headers (NumberAssembly.h and Verify.h include idnumber/ headers) must not
// reach them, as they would if they included "idnumber/IdNumber.h" instead of
// "velmora/idnumber/IdNumber.h".
#include <cstdio>
#include <string>
#include <velmora/generate/NumberAssembly.h>
#include <velmora/region/RegionIndex.h>
#include <velmora/validate/Verify.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    velmora::RegionIndex index;
    index.Load(argv[1]);
    const std::string number = velmora::AssembleNumber("110105", 1949, 12, 31, 2, 18);
    const velmora::VerifyResult result = velmora::VerifyNumber(number, index);
    const std::string place = index.Lookup("320302");
    std::printf("%s %s %s %s %s | %s\n", number.c_str(), result.valid() ? "valid" : "invalid",
                result.fields.place.c_str(), result.fields.sex.c_str(), result.fields.birthday.c_str(), place.c_str());
    return result.valid() ? 0 : 1;
}
