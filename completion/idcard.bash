# bash completion for idcard: commands, options, and values where they are few (province
# names, sexes, lengths, directories).

_idcard_provinces=(
  北京 天津 河北 山西 内蒙古 辽宁 吉林 黑龙江 上海 江苏 浙江 安徽 福建 江西 山东 河南
  湖北 湖南 广东 广西 海南 重庆 四川 贵州 云南 西藏 陕西 甘肃 青海 宁夏 新疆 台湾
)

# The flags of the output formats, which every command that writes lines takes, and the
# options of the document kinds that verify accepts.
_idcard_formats='--json --csv'
_idcard_documents='--permits'
# The options of a table read with --column, and the answer options (--age only for verify).
_idcard_table='--column --header --delimiter --encoding'
_idcard_answers='--mask --normalize'
# A workbook instead of standard output (verify, generate).
_idcard_workbook='--xlsx --force'

_idcard()
{
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  local command=${COMP_WORDS[1]}
  COMPREPLY=()

  if ((COMP_CWORD == 1)); then
    mapfile -t COMPREPLY < <(compgen -W 'verify generate lookup convert --help --version' -- "$cur")
    return
  fi

  case $prev in
    --data)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      return ;;
    --xlsx)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return ;;
    --province)
      mapfile -t COMPREPLY < <(compgen -W "${_idcard_provinces[*]}" -- "$cur")
      return ;;
    --sex)
      mapfile -t COMPREPLY < <(compgen -W '男 女 M F' -- "$cur")
      return ;;
    --length)
      mapfile -t COMPREPLY < <(compgen -W '15 18' -- "$cur")
      return ;;
    --encoding)
      mapfile -t COMPREPLY < <(compgen -W 'utf-8 gbk' -- "$cur")
      return ;;
    --delimiter)
      mapfile -t COMPREPLY < <(compgen -W ', ; tab |' -- "$cur")
      return ;;
    --region | --city | --county | --birth | --count | --seed | --column | --age | --on | --threads)
      return ;;   # free values
  esac

  local options
  case $command in
    verify)
      options="$_idcard_formats --invalid-only --history $_idcard_documents --age --plausible --on $_idcard_answers
        $_idcard_table $_idcard_workbook --threads --data --help" ;;
    generate)
      options="--region --province --city --county --birth --age --on --sex --length --count --unique --all --seed
        $_idcard_formats $_idcard_workbook --data --help" ;;
    lookup) options="$_idcard_formats --history $_idcard_documents $_idcard_table --data --help" ;;
    convert) options="$_idcard_formats --history $_idcard_documents $_idcard_answers $_idcard_table --data --help" ;;
    *) return ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  else
    compopt -o default 2>/dev/null   # numbers and codes: nothing to offer but file names
  fi
}

complete -F _idcard idcard
